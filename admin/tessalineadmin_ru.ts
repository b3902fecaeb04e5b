<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="ru">
<context>
    <name>CustomScreenDesignerTab</name>
    <message>
        <source>Внимание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Дизайнер кастомных экранов</source>
        <translation>Дизайнер кастомных экранов</translation>
    </message>
    <message>
        <source>Создать новый</source>
        <translation>Создать новый</translation>
    </message>
    <message>
        <source>Изменить</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Загрузить из файла</source>
        <translation>Загрузить из файла</translation>
    </message>
    <message>
        <source>Экран: %1</source>
        <translation>Экран: %1</translation>
    </message>
    <message>
        <source>Кнопка #%1</source>
        <translation>Кнопка #%1</translation>
    </message>
    <message>
        <source>Сообщение будет отображено при нажатии на кнопку #%1</source>
        <translation>Сообщение будет отображено при нажатии на кнопку #%1</translation>
    </message>
    <message>
        <source>Текст кнопки содержит символ, который нельзя записать в файл экрана. Файл не изменён:
%1</source>
        <translation>Текст кнопки содержит символ, который нельзя записать в файл экрана. Файл не изменён:
%1</translation>
    </message>
    <message>
        <source>Не удалось записать экран в файл:
%1
Изменение сохранено в дизайнере и будет записано при следующем изменении.</source>
        <translation>Не удалось записать экран в файл:
%1
Изменение сохранено в дизайнере и будет записано при следующем изменении.</translation>
    </message>
    <message>
        <source>Файл экрана %1 прочитан не полностью: ошибка XML в строке %2, столбце %3.
Показано то, что прочитано до ошибки. Перед первым изменением файл будет сохранён рядом с расширением .broken.</source>
        <translation>Файл экрана %1 прочитан не полностью: ошибка XML в строке %2, столбце %3.
Показано то, что прочитано до ошибки. Перед первым изменением файл будет сохранён рядом с расширением .broken.</translation>
    </message>
    <message>
        <source>Файл экрана %1 не открыт: в нём больше %2 строк или столбцов.</source>
        <translation>Файл экрана %1 не открыт: в нём больше %2 строк или столбцов.</translation>
    </message>
    <message>
        <source>Файл экрана %1 не удалось прочитать.</source>
        <translation>Файл экрана %1 не удалось прочитать.</translation>
    </message>
    <message>
        <source>Все кнопки скрыты</source>
        <translation>Все кнопки скрыты</translation>
    </message>
    <message>
        <source>Все кнопки на экране скрыты!</source>
        <translation>Все кнопки на экране скрыты!</translation>
    </message>
    <message>
        <source>Недопустимое имя экрана: %1</source>
        <translation>Недопустимое имя экрана: %1</translation>
    </message>
    <message>
        <source>Файл уже существует</source>
        <translation>Файл уже существует</translation>
    </message>
    <message>
        <source>Файл экрана с таким названием уже существует, заменить его?</source>
        <translation>Файл экрана с таким названием уже существует, заменить его?</translation>
    </message>
    <message>
        <source>Выберите файл с данными экрана</source>
        <translation>Выберите файл с данными экрана</translation>
    </message>
    <message>
        <source>XML Files (*.xml)</source>
        <translation>XML Files (*.xml)</translation>
    </message>
    <message>
        <source>Ошибка выбора файла</source>
        <translation>Ошибка выбора файла</translation>
    </message>
    <message>
        <source>Файл должен находиться в папке:
</source>
        <translation>Файл должен находиться в папке:
</translation>
    </message>
</context>
<context>
    <name>GraphForm</name>
    <message>
        <source>Канал %i</source>
        <translation>Канал %i</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Порядок фильтра:</source>
        <translation>Порядок фильтра:</translation>
    </message>
    <message>
        <source>Отображать сигнал в диапазоне (Гц):</source>
        <translation>Отображать сигнал в диапазоне (Гц):</translation>
    </message>
    <message>
        <source>Время в графиках</source>
        <translation>Время в графиках</translation>
    </message>
    <message>
        <source>2 секунды</source>
        <translation>2 секунды</translation>
    </message>
    <message>
        <source>5 секунд</source>
        <translation>5 секунд</translation>
    </message>
    <message>
        <source>10 секунд</source>
        <translation>10 секунд</translation>
    </message>
    <message>
        <source>20 секунд</source>
        <translation>20 секунд</translation>
    </message>
    <message>
        <source>Значение по оси Y</source>
        <translation>Значение по оси Y</translation>
    </message>
    <message>
        <source>Микровольты</source>
        <translation>Микровольты</translation>
    </message>
    <message>
        <source>Милливольты</source>
        <translation>Милливольты</translation>
    </message>
    <message>
        <source>Вольты</source>
        <translation>Вольты</translation>
    </message>
    <message>
        <source>Автомаштабирование</source>
        <translation>Автомаштабирование</translation>
    </message>
    <message>
        <source>Max:</source>
        <translation>Max:</translation>
    </message>
    <message>
        <source>Номер канала:</source>
        <translation>Номер канала:</translation>
    </message>
    <message>
        <source>Не выбран</source>
        <translation>Не выбран</translation>
    </message>
    <message>
        <source>Min:</source>
        <translation>Min:</translation>
    </message>
    <message>
        <source>Очистить
графики</source>
        <translation>Очистить
графики</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>LanguadgeTab</name>
    <message>
        <source>Русский</source>
        <translation>Русский</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Türk</source>
        <translation>Türk</translation>
    </message>
    <message>
        <source>Қазақша</source>
        <translation>Қазақша</translation>
    </message>
    <message>
        <source>Deutch</source>
        <translation>Deutch</translation>
    </message>
    <message>
        <source>Le français</source>
        <translation>Le français</translation>
    </message>
</context>
<context>
    <name>MainTab</name>
    <message>
        <source>Респондент</source>
        <translation>Респондент</translation>
    </message>
    <message>
        <source>Логин:</source>
        <translation>Логин:</translation>
    </message>
    <message>
        <source>Пароль:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>Интерфейсы</source>
        <translation>Интерфейсы</translation>
    </message>
    <message>
        <source>Сбросить настройки</source>
        <translation>Сбросить настройки</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Адрес веб-сервера:</source>
        <translation>Адрес веб-сервера:</translation>
    </message>
    <message>
        <source>Посмотреть инструкцию пользователя</source>
        <translation>Посмотреть инструкцию пользователя</translation>
    </message>
    <message>
        <source>Выключить звуки</source>
        <translation>Выключить звуки</translation>
    </message>
    <message>
        <source>Сохранить
интерфейс как...</source>
        <translation>Сохранить
интерфейс как...</translation>
    </message>
    <message>
        <source>Загрузить интерфейс
из файла</source>
        <translation>Загрузить интерфейс
из файла</translation>
    </message>
    <message>
        <source>Сохранить интерфейс
в файл</source>
        <translation>Сохранить интерфейс
в файл</translation>
    </message>
    <message>
        <source>Tessaline, версия %1
© %2, Tessaline</source>
        <translation>Tessaline, версия %1
© %2, Tessaline</translation>
    </message>
    <message>
        <source>Сброс настроек</source>
        <translation>Сброс настроек</translation>
    </message>
    <message>
        <source>Вы действительно хотите сбросить настройки?
Текущая конфигурация будет полностью утеряна.</source>
        <translation>Вы действительно хотите сбросить настройки?
Текущая конфигурация будет полностью утеряна.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Tessaline</source>
        <translation>Tessaline</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Не удалось запустить файл %1</source>
        <translation>Не удалось запустить файл %1</translation>
    </message>
    <message>
        <source>Обнаружена новая версия!
Обновление начнется после нажатия на кнопку ОК.
Загрузка файлов может занять некоторое время.</source>
        <translation>Обнаружена новая версия!
Обновление начнется после нажатия на кнопку ОК.
Загрузка файлов может занять некоторое время.</translation>
    </message>
    <message>
        <source>Не удалось загрузить или проверить обновление.
Работа продолжится с текущей версией.</source>
        <translation>Не удалось загрузить или проверить обновление.
Работа продолжится с текущей версией.</translation>
    </message>
</context>
<context>
    <name>PlaceholderWindow</name>
    <message>
        <source>Настройки</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Старт</source>
        <translation>Старт</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Калибровка</source>
        <translation>Калибровка</translation>
    </message>
    <message>
        <source>Просмотр сигнала</source>
        <translation>Просмотр сигнала</translation>
    </message>
    <message>
        <source>Пример</source>
        <translation>Пример</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Окно запуска</source>
        <translation>Окно запуска</translation>
    </message>
</context>
<context>
    <name>PresentationForm</name>
    <message>
        <source>Пример</source>
        <translation>Пример</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Я: СООБЩЕНИЕ 1</source>
        <translation>Я: СООБЩЕНИЕ 1</translation>
    </message>
    <message>
        <source>сообщение 2</source>
        <translation>сообщение 2</translation>
    </message>
    <message>
        <source>Я: СООБЩЕНИЕ 3</source>
        <translation>Я: СООБЩЕНИЕ 3</translation>
    </message>
    <message>
        <source>сообщение 4</source>
        <translation>сообщение 4</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>Настройки Tessaline</source>
        <translation>Настройки Tessaline</translation>
    </message>
    <message>
        <source>Основные</source>
        <translation>Основные</translation>
    </message>
    <message>
        <source>EEG</source>
        <translation>EEG</translation>
    </message>
    <message>
        <source>Язык</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>Клавиатура</source>
        <translation>Клавиатура</translation>
    </message>
    <message>
        <source>Окна</source>
        <translation>Окна</translation>
    </message>
    <message>
        <source>Кнопки</source>
        <translation>Кнопки</translation>
    </message>
    <message>
        <source>Диалог</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>Картинка вспышки</source>
        <translation>Картинка вспышки</translation>
    </message>
    <message>
        <source>Отладка</source>
        <translation>Отладка</translation>
    </message>
    <message>
        <source>Классификатор</source>
        <translation>Классификатор</translation>
    </message>
    <message>
        <source>Игра</source>
        <translation>Игра</translation>
    </message>
    <message>
        <source>Дизайнер экранов</source>
        <translation>Дизайнер экранов</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>ЭЭГ инфо</source>
        <translation>ЭЭГ инфо</translation>
    </message>
    <message>
        <source>Калибровка</source>
        <translation>Калибровка</translation>
    </message>
    <message>
        <source>Показать
образец</source>
        <translation>Показать
образец</translation>
    </message>
    <message>
        <source>Показать
сигналы</source>
        <translation>Показать
сигналы</translation>
    </message>
    <message>
        <source>ЧАТ</source>
        <translation>ЧАТ</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>В конфигурацию были внесены изменения, для корректной работы необходимо сохранить изменения до выполнения текущего действия.
Сохранить конфигурацию или отменить действие?</source>
        <translation>В конфигурацию были внесены изменения, для корректной работы необходимо сохранить изменения до выполнения текущего действия.
Сохранить конфигурацию или отменить действие?</translation>
    </message>
    <message>
        <source>В игре Мемори получается нечетное число ячеек. Количество колонок будет уменьшено на 1</source>
        <translation>В игре Мемори получается нечетное число ячеек. Количество колонок будет уменьшено на 1</translation>
    </message>
    <message>
        <source>В игре Мемори получается нечетное число ячеек. Количество строк будет уменьшено на 1</source>
        <translation>В игре Мемори получается нечетное число ячеек. Количество строк будет уменьшено на 1</translation>
    </message>
    <message>
        <source>Ошибка сохранения файла</source>
        <translation>Ошибка сохранения файла</translation>
    </message>
    <message>
        <source>Данные сохранены</source>
        <translation>Данные сохранены</translation>
    </message>
    <message>
        <source>В конфигурацию были внесены изменения, сохранить конфигурацию?</source>
        <translation>В конфигурацию были внесены изменения, сохранить конфигурацию?</translation>
    </message>
    <message>
        <source>Сохранение...</source>
        <translation>Сохранение...</translation>
    </message>
    <message>
        <source>Введите имя новой схемы:</source>
        <translation>Введите имя новой схемы:</translation>
    </message>
    <message>
        <source>Ошибка чтения файла</source>
        <translation>Ошибка чтения файла</translation>
    </message>
    <message>
        <source>Не могу удалить последнюю схему!</source>
        <translation>Не могу удалить последнюю схему!</translation>
    </message>
    <message>
        <source>Действительно удалить выбранную схему?</source>
        <translation>Действительно удалить выбранную схему?</translation>
    </message>
    <message>
        <source>Выберите картинку</source>
        <translation>Выберите картинку</translation>
    </message>
    <message>
        <source>Графический файл должен находиться в одной папке с исполняемым.</source>
        <translation>Графический файл должен находиться в одной папке с исполняемым.</translation>
    </message>
</context>
<context>
    <name>StartWindow</name>
    <message>
        <source>Управление Tessaline</source>
        <translation>Управление Tessaline</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>F5</source>
        <translation>F5</translation>
    </message>
    <message>
        <source>Посмотреть инструкцию пользователя</source>
        <translation>Посмотреть инструкцию пользователя</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Меню</source>
        <translation>Меню</translation>
    </message>
    <message>
        <source>Идет подготовка к подключению ЭЭГ...</source>
        <translation>Идет подготовка к подключению ЭЭГ...</translation>
    </message>
    <message>
        <source>Старт</source>
        <translation>Старт</translation>
    </message>
    <message>
        <source>Продолжить</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Включена эмуляция веб-сервиса и/или классификатора</source>
        <translation>Включена эмуляция веб-сервиса и/или классификатора</translation>
    </message>
    <message>
        <source>Идет проверка связи с сервером...</source>
        <translation>Идет проверка связи с сервером...</translation>
    </message>
    <message>
        <source>Ошибка инициализации подключения к веб-сервису</source>
        <translation>Ошибка инициализации подключения к веб-сервису</translation>
    </message>
    <message>
        <source>Нет доступа к классификатору</source>
        <translation>Нет доступа к классификатору</translation>
    </message>
    <message>
        <source>Нет доступа к веб-сервису</source>
        <translation>Нет доступа к веб-сервису</translation>
    </message>
    <message>
        <source>Вклчючена эмуляция гарнитуры</source>
        <translation>Вклчючена эмуляция гарнитуры</translation>
    </message>
    <message>
        <source>Идет подключение к гарнитуре...</source>
        <translation>Идет подключение к гарнитуре...</translation>
    </message>
    <message>
        <source>Подключено!</source>
        <translation>Подключено!</translation>
    </message>
    <message>
        <source>Идет подготовка подключения к гарнитуре...</source>
        <translation>Идет подготовка подключения к гарнитуре...</translation>
    </message>
    <message>
        <source>
Внимание! Очень низкий заряд аккумулятора!</source>
        <translation>
Внимание! Очень низкий заряд аккумулятора!</translation>
    </message>
    <message>
        <source>
Критически низкий заряд аккумулятора!</source>
        <translation>
Критически низкий заряд аккумулятора!</translation>
    </message>
    <message>
        <source>
Необходимо поправить следующие электроды: </source>
        <translation>
Необходимо поправить следующие электроды: </translation>
    </message>
    <message>
        <source>Потеряна связь с гарнитурой.
Подготовка к повторному подключению...</source>
        <translation>Потеряна связь с гарнитурой.
Подготовка к повторному подключению...</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Не удалось открыть инструкцию пользователя</source>
        <translation>Не удалось открыть инструкцию пользователя</translation>
    </message>
</context>
<context>
    <name>TessalineLauncher</name>
    <message>
        <source>Загружено %1 из %2 МБайт</source>
        <translation>Загружено %1 из %2 МБайт</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>Обновление...</source>
        <translation>Обновление...</translation>
    </message>
    <message>
        <source>Идет скачивание обновления...</source>
        <translation>Идет скачивание обновления...</translation>
    </message>
    <message>
        <source>ОТМЕНА</source>
        <translation>ОТМЕНА</translation>
    </message>
</context>
<context>
    <name>ButtonParamsTab</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Цвет надписи в нормальном сост.:</source>
        <translation>Цвет надписи в нормальном сост.:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Цвет надписи при стимуляции</source>
        <translation>Цвет надписи при стимуляции</translation>
    </message>
    <message>
        <source>Цвет надписи в неактивном сост.:</source>
        <translation>Цвет надписи в неактивном сост.:</translation>
    </message>
    <message>
        <source>Цвет кнопки в нормальном сост.:</source>
        <translation>Цвет кнопки в нормальном сост.:</translation>
    </message>
    <message>
        <source>Цвет кнопки в подсвеченном сост.:</source>
        <translation>Цвет кнопки в подсвеченном сост.:</translation>
    </message>
    <message>
        <source>Текст в кнопке</source>
        <translation>Текст в кнопке</translation>
    </message>
    <message>
        <source>Текст в кнопке быстрого набора:</source>
        <translation>Текст в кнопке быстрого набора:</translation>
    </message>
    <message>
        <source>Толщина рамки при демо:</source>
        <translation>Толщина рамки при демо:</translation>
    </message>
    <message>
        <source>Толщина рамки у кнопки:</source>
        <translation>Толщина рамки у кнопки:</translation>
    </message>
    <message>
        <source>Цвет кнопки в неактивном сост.:</source>
        <translation>Цвет кнопки в неактивном сост.:</translation>
    </message>
    <message>
        <source>Цвет рамки у кнопки при демонстрации:</source>
        <translation>Цвет рамки у кнопки при демонстрации:</translation>
    </message>
    <message>
        <source>Цвет рамки у кнопки в неактивном состоянии:</source>
        <translation>Цвет рамки у кнопки в неактивном состоянии:</translation>
    </message>
    <message>
        <source>Цвет рамки у кнопки в подсвеченном сост.:</source>
        <translation>Цвет рамки у кнопки в подсвеченном сост.:</translation>
    </message>
    <message>
        <source>Цвет рамки у кнопки в нормальном сост.:</source>
        <translation>Цвет рамки у кнопки в нормальном сост.:</translation>
    </message>
</context>
<context>
    <name>ClassificatorTab</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Настройка протокола UDP</source>
        <translation>Настройка протокола UDP</translation>
    </message>
    <message>
        <source>IP адрес клиента</source>
        <translation>IP адрес клиента</translation>
    </message>
    <message>
        <source>IP адрес классификатора</source>
        <translation>IP адрес классификатора</translation>
    </message>
    <message>
        <source>Порт классификатора</source>
        <translation>Порт классификатора</translation>
    </message>
    <message>
        <source>Порт клиента</source>
        <translation>Порт клиента</translation>
    </message>
    <message>
        <source>Использовать протокол HTTP вместо UDP</source>
        <translation>Использовать протокол HTTP вместо UDP</translation>
    </message>
    <message>
        <source>Параметры классификатора (проткол HTTP)</source>
        <translation>Параметры классификатора (проткол HTTP)</translation>
    </message>
    <message>
        <source>Доступные классификаторы:</source>
        <translation>Доступные классификаторы:</translation>
    </message>
</context>
<context>
    <name>DebugTab</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Эмулятор ЭЭГ</source>
        <translation>Эмулятор ЭЭГ</translation>
    </message>
    <message>
        <source>Эмулятор WebService</source>
        <translation>Эмулятор WebService</translation>
    </message>
    <message>
        <source>Эмулятор классификатора</source>
        <translation>Эмулятор классификатора</translation>
    </message>
    <message>
        <source>Игнорировать отвал электродов</source>
        <translation>Игнорировать отвал электродов</translation>
    </message>
</context>
<context>
    <name>DialogParamsTab</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Обратный отсчет (сек)</source>
        <translation>Обратный отсчет (сек)</translation>
    </message>
    <message>
        <source>Цвет текста в диалоге с отсчетом</source>
        <translation>Цвет текста в диалоге с отсчетом</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
</context>
<context>
    <name>EegTab</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Устройство:</source>
        <translation>Устройство:</translation>
    </message>
    <message>
        <source>Orv</source>
        <translation>Orv</translation>
    </message>
    <message>
        <source>Vesk8</source>
        <translation>Vesk8</translation>
    </message>
    <message>
        <source>Aster52</source>
        <translation>Aster52</translation>
    </message>
    <message>
        <source>Номер порта ЭЭГ:</source>
        <translation>Номер порта ЭЭГ:</translation>
    </message>
    <message>
        <source>Enabled electrodes:</source>
        <translation>Enabled electrodes:</translation>
    </message>
    <message>
        <source>P3</source>
        <translation>P3</translation>
    </message>
    <message>
        <source>Po7</source>
        <translation>Po7</translation>
    </message>
    <message>
        <source>O1</source>
        <translation>O1</translation>
    </message>
    <message>
        <source>Pz</source>
        <translation>Pz</translation>
    </message>
    <message>
        <source>Oz</source>
        <translation>Oz</translation>
    </message>
    <message>
        <source>O2</source>
        <translation>O2</translation>
    </message>
    <message>
        <source>Po8</source>
        <translation>Po8</translation>
    </message>
    <message>
        <source>P4</source>
        <translation>P4</translation>
    </message>
    <message>
        <source>Подключить ЭЭГ</source>
        <translation>Подключить ЭЭГ</translation>
    </message>
    <message>
        <source>Отключить ЭЭГ</source>
        <translation>Отключить ЭЭГ</translation>
    </message>
    <message>
        <source>Номер порта ЭЭГ</source>
        <translation>Номер порта ЭЭГ</translation>
    </message>
    <message>
        <source>IP адрес ЭЭГ</source>
        <translation>IP адрес ЭЭГ</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Не могу подключиться к ЭЭГ устройству!</source>
        <translation>Не могу подключиться к ЭЭГ устройству!</translation>
    </message>
</context>
<context>
    <name>FlashPicTab</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Использовать картинку во время стимуляции</source>
        <translation>Использовать картинку во время стимуляции</translation>
    </message>
    <message>
        <source>Картинка стимуляции</source>
        <translation>Картинка стимуляции</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Отступ картинки</source>
        <translation>Отступ картинки</translation>
    </message>
    <message>
        <source>Проз-ть наложения на картинку (%):</source>
        <translation>Проз-ть наложения на картинку (%):</translation>
    </message>
    <message>
        <source>Цвет наложения на картинку</source>
        <translation>Цвет наложения на картинку</translation>
    </message>
</context>
<context>
    <name>GameConfigurationTab</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Запускать игру</source>
        <translation>Запускать игру</translation>
    </message>
    <message>
        <source>Перед калибровкой</source>
        <translation>Перед калибровкой</translation>
    </message>
    <message>
        <source>Никогда</source>
        <translation>Никогда</translation>
    </message>
    <message>
        <source>Настройки для уровня</source>
        <translation>Настройки для уровня</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Отображение стимула (мс)</source>
        <translation>Отображение стимула (мс)</translation>
    </message>
    <message>
        <source>Задержка после отображения (мс)</source>
        <translation>Задержка после отображения (мс)</translation>
    </message>
    <message>
        <source>Калибровка:</source>
        <translation>Калибровка:</translation>
    </message>
    <message>
        <source>Количество букв</source>
        <translation>Количество букв</translation>
    </message>
    <message>
        <source>Количество циклов</source>
        <translation>Количество циклов</translation>
    </message>
    <message>
        <source>Качество калибровки для перехода на новый уровень</source>
        <translation>Качество калибровки для перехода на новый уровень</translation>
    </message>
    <message>
        <source>Для целевого стимула</source>
        <translation>Для целевого стимула</translation>
    </message>
    <message>
        <source>Для не целевого стимула</source>
        <translation>Для не целевого стимула</translation>
    </message>
    <message>
        <source>Мемори</source>
        <translation>Мемори</translation>
    </message>
    <message>
        <source>Сразу после калибровки запускать игру “Мемори”</source>
        <translation>Сразу после калибровки запускать игру “Мемори”</translation>
    </message>
    <message>
        <source>Использовать рубашку в карточках</source>
        <translation>Использовать рубашку в карточках</translation>
    </message>
    <message>
        <source>Пауза после открытия второй карточки (сек)</source>
        <translation>Пауза после открытия второй карточки (сек)</translation>
    </message>
    <message>
        <source>Таймаут стартового экрана (сек)</source>
        <translation>Таймаут стартового экрана (сек)</translation>
    </message>
    <message>
        <source>Время отображения рекордов (сек)</source>
        <translation>Время отображения рекордов (сек)</translation>
    </message>
    <message>
        <source>Типы картинок</source>
        <translation>Типы картинок</translation>
    </message>
    <message>
        <source>Фрукты</source>
        <translation>Фрукты</translation>
    </message>
    <message>
        <source>Животные</source>
        <translation>Животные</translation>
    </message>
    <message>
        <source>Цвет картинок</source>
        <translation>Цвет картинок</translation>
    </message>
    <message>
        <source>Цветные</source>
        <translation>Цветные</translation>
    </message>
    <message>
        <source>Черно-белые</source>
        <translation>Черно-белые</translation>
    </message>
    <message>
        <source>Количество строк в игре</source>
        <translation>Количество строк в игре</translation>
    </message>
    <message>
        <source>Количество столбцов в игре</source>
        <translation>Количество столбцов в игре</translation>
    </message>
</context>
<context>
    <name>KeyboardTab</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Клавиатура в калибровке</source>
        <translation>Клавиатура в калибровке</translation>
    </message>
    <message>
        <source>Аналогичная клавиатуре чата</source>
        <translation>Аналогичная клавиатуре чата</translation>
    </message>
    <message>
        <source>Калибровка с картинками</source>
        <translation>Калибровка с картинками</translation>
    </message>
    <message>
        <source>Тип</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Стандартная</source>
        <translation>Стандартная</translation>
    </message>
    <message>
        <source>3 клавиатуры</source>
        <translation>3 клавиатуры</translation>
    </message>
    <message>
        <source>SSVEP 1</source>
        <translation>SSVEP 1</translation>
    </message>
    <message>
        <source>SSVEP 2</source>
        <translation>SSVEP 2</translation>
    </message>
    <message>
        <source>Секторальная</source>
        <translation>Секторальная</translation>
    </message>
    <message>
        <source>Повторения</source>
        <translation>Повторения</translation>
    </message>
    <message>
        <source>Количество букв</source>
        <translation>Количество букв</translation>
    </message>
    <message>
        <source>Количество циклов</source>
        <translation>Количество циклов</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Отображение стумла (мс)</source>
        <translation>Отображение стумла (мс)</translation>
    </message>
    <message>
        <source>Задержка после отображения (мс)</source>
        <translation>Задержка после отображения (мс)</translation>
    </message>
    <message>
        <source>Отдых в процессе калибровки (сек)</source>
        <translation>Отдых в процессе калибровки (сек)</translation>
    </message>
    <message>
        <source>Использовать алгоритм шахматной парадигмы для подсветок</source>
        <translation>Использовать алгоритм шахматной парадигмы для подсветок</translation>
    </message>
    <message>
        <source>Количество подсвечиваемых стимулов (шт)</source>
        <translation>Количество подсвечиваемых стимулов (шт)</translation>
    </message>
</context>
<context>
    <name>WinParamsTab</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Общий цвет фона экрана</source>
        <translation>Общий цвет фона экрана</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Цвет в окнах с текстом</source>
        <translation>Цвет в окнах с текстом</translation>
    </message>
    <message>
        <source>Цвет текста в окне ввода текста</source>
        <translation>Цвет текста в окне ввода текста</translation>
    </message>
    <message>
        <source>Цвет рамки окна с текстом</source>
        <translation>Цвет рамки окна с текстом</translation>
    </message>
    <message>
        <source>Цвет текста при удалении</source>
        <translation>Цвет текста при удалении</translation>
    </message>
</context>
<context>
    <name>CalibrationForm</name>
    <message>
        <source>Калибровка</source>
        <translation>Калибровка</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Повтор</source>
        <translation>Повтор</translation>
    </message>
    <message>
        <source>В чат</source>
        <translation>В чат</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>ОТДОХНИТЕ! СТАРТ ЧЕРЕЗ %i</source>
        <translation>ОТДОХНИТЕ! СТАРТ ЧЕРЕЗ %i</translation>
    </message>
    <message>
        <source>СТАРТ ЧЕРЕЗ %i</source>
        <translation>СТАРТ ЧЕРЕЗ %i</translation>
    </message>
    <message>
        <source>Отсутствует связь с сервером!</source>
        <translation>Отсутствует связь с сервером!</translation>
    </message>
    <message>
        <source>Неверный логин/пароль для связи с сервером!</source>
        <translation>Неверный логин/пароль для связи с сервером!</translation>
    </message>
    <message>
        <source>Не получен ответ классификатора!</source>
        <translation>Не получен ответ классификатора!</translation>
    </message>
    <message>
        <source>Точность калибровки %1/%2</source>
        <translation>Точность калибровки %1/%2</translation>
    </message>
    <message>
        <source>Следующие контакты отошли: </source>
        <translation>Следующие контакты отошли: </translation>
    </message>
    <message>
        <source>ЭЭГ не отвечает!</source>
        <translation>ЭЭГ не отвечает!</translation>
    </message>
    <message>
        <source>Жду результатов калибровки...</source>
        <translation>Жду результатов калибровки...</translation>
    </message>
</context>
<context>
    <name>CreateOrChangeCustomScreenDialog</name>
    <message>
        <source>Настройка экрана</source>
        <translation>Настройка экрана</translation>
    </message>
    <message>
        <source>Имя файла:</source>
        <translation>Имя файла:</translation>
    </message>
    <message>
        <source>Размер матрицы</source>
        <translation>Размер матрицы</translation>
    </message>
    <message>
        <source>Строк:</source>
        <translation>Строк:</translation>
    </message>
    <message>
        <source>Столбцов:</source>
        <translation>Столбцов:</translation>
    </message>
    <message>
        <source>Размер кнопок</source>
        <translation>Размер кнопок</translation>
    </message>
    <message>
        <source>Ширина:</source>
        <translation>Ширина:</translation>
    </message>
    <message>
        <source>Высота:</source>
        <translation>Высота:</translation>
    </message>
    <message>
        <source>Отступ от краев экрана</source>
        <translation>Отступ от краев экрана</translation>
    </message>
    <message>
        <source>По оси X:</source>
        <translation>По оси X:</translation>
    </message>
    <message>
        <source>По оси Y:</source>
        <translation>По оси Y:</translation>
    </message>
    <message>
        <source>Одиночные подсветки</source>
        <translation>Одиночные подсветки</translation>
    </message>
    <message>
        <source>Создать</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Ошибка ввода...</source>
        <translation>Ошибка ввода...</translation>
    </message>
    <message>
        <source>Размер кнопок был изменен автоматически!</source>
        <translation>Размер кнопок был изменен автоматически!</translation>
    </message>
    <message>
        <source>Не введено имя</source>
        <translation>Не введено имя</translation>
    </message>
    <message>
        <source>Для создания экрана необходимо ввести его имя!</source>
        <translation>Для создания экрана необходимо ввести его имя!</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Кнопки не помещаются на экране: уменьшите число строк или столбцов или отступы.</source>
        <translation>Кнопки не помещаются на экране: уменьшите число строк или столбцов или отступы.</translation>
    </message>
</context>
<context>
    <name>EditCustomButtonDialog</name>
    <message>
        <source>Редактирование кнопки</source>
        <translation>Редактирование кнопки</translation>
    </message>
    <message>
        <source>Заголовок:</source>
        <translation>Заголовок:</translation>
    </message>
    <message>
        <source>Текст для отображения в кнопке</source>
        <translation>Текст для отображения в кнопке</translation>
    </message>
    <message>
        <source>Сообщение:</source>
        <translation>Сообщение:</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Сообщение, которое будет отображаться на экране (если в поле "&lt;span style=" font-weight:600; font-style:italic;"&gt;Переход на экран&lt;/span&gt;" выбран пункт "&lt;span style=" font-weight:600;"&gt;no screen&lt;/span&gt;")&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Сообщение, которое будет отображаться на экране (если в поле "&lt;span style=" font-weight:600; font-style:italic;"&gt;Переход на экран&lt;/span&gt;" выбран пункт "&lt;span style=" font-weight:600;"&gt;no screen&lt;/span&gt;")&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Отправить
контакту:</source>
        <translation>Отправить
контакту:</translation>
    </message>
    <message>
        <source>Отправлять сообщение контакту</source>
        <translation>Отправлять сообщение контакту</translation>
    </message>
    <message>
        <source>Обновить список</source>
        <translation>Обновить список</translation>
    </message>
    <message>
        <source>Картинка:</source>
        <translation>Картинка:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Картинка при
подсветке:</source>
        <translation>Картинка при
подсветке:</translation>
    </message>
    <message>
        <source>Переход
на экран:</source>
        <translation>Переход
на экран:</translation>
    </message>
    <message>
        <source>При выборе кнопки переходить на другой экран или выводить сообщение</source>
        <translation>При выборе кнопки переходить на другой экран или выводить сообщение</translation>
    </message>
    <message>
        <source>Скрывать кнопку при работе в Тессалине</source>
        <translation>Скрывать кнопку при работе в Тессалине</translation>
    </message>
    <message>
        <source>Скрыта</source>
        <translation>Скрыта</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Кнопка была изменена</source>
        <translation>Кнопка была изменена</translation>
    </message>
    <message>
        <source>В кнопку были внесены изменения, сохранить их?</source>
        <translation>В кнопку были внесены изменения, сохранить их?</translation>
    </message>
    <message>
        <source>Выберите картинку</source>
        <translation>Выберите картинку</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Не удалось скопировать картинку в папку картинок экранов!</source>
        <translation>Не удалось скопировать картинку в папку картинок экранов!</translation>
    </message>
    <message>
        <source>Включена эмуляция веб-сервера, обновление списка невозможно!</source>
        <translation>Включена эмуляция веб-сервера, обновление списка невозможно!</translation>
    </message>
    <message>
        <source>Не могу подключиться к веб-серверу!</source>
        <translation>Не могу подключиться к веб-серверу!</translation>
    </message>
    <message>
        <source>Неверный логин/пароль для связи с сервером!</source>
        <translation>Неверный логин/пароль для связи с сервером!</translation>
    </message>
    <message>
        <source>Не могу получить список контактов!</source>
        <translation>Не могу получить список контактов!</translation>
    </message>
</context>
</TS>
